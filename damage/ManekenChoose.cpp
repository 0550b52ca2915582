/*
 * Steps an index through the models, wrapping at both ends, and sends the camera to the model at
 * that index. The choice outlives the scene only through the "Maneken" preference.
 */
#include "damage/ManekenChoose.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "state/SceneLoader.h"

REGISTER_COMPONENT(ManekenChoose) {
    type.Field("Manekens", &ManekenChoose::Manekens)
        .Field("i", &ManekenChoose::i)
        .Field("CS", &ManekenChoose::CS)
        .Field("Canvas", &ManekenChoose::Canvas)
        .Method("NextManeken", &ManekenChoose::NextManeken)
        .Method("PreviousManeken", &ManekenChoose::PreviousManeken)
        .Method("ChooseManeken", &ManekenChoose::ChooseManeken);
}

void ManekenChoose::Start() { SlideToCurrent(); }

void ManekenChoose::NextManeken() {
    i = i + 1 >= static_cast<int>(Manekens.size()) ? 0 : i + 1;
    SlideToCurrent();
}

void ManekenChoose::PreviousManeken() {
    // From index 0 of three models this gives 2; an empty list gives -1, which the range test in
    // SlideToCurrent rejects.
    i = i - 1 < 0 ? static_cast<int>(Manekens.size()) - 1 : i - 1;
    SlideToCurrent();
}

void ManekenChoose::ChooseManeken() {
    // Stored before the load is requested, so the next scene can read the new choice.
    engine::PlayerPrefs::SetInt("Maneken", i);
    if (SceneLoader::Instance) SceneLoader::Instance->LoadNextScene();
    if (Canvas) Canvas->SetActive(false);
}

void ManekenChoose::SlideToCurrent() {
    if (!CS || i < 0 || i >= static_cast<int>(Manekens.size())) return;
    CS->StartSlide(Manekens[static_cast<size_t>(i)].get());
}
