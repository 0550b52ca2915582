#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

// Records the contact and trigger callbacks of its object and checks their
// contract as they come: enter once per partner before any stay, no stay or
// exit without an enter. A body's object hears of the triggers of each of its
// colliders, so the same trigger may be entered once per collider.
class ContactRecorder : public engine::Component {
public:
    struct Call {
        std::string kind;  // "enter", "stay", "exit", "trigger enter", "trigger exit"
        std::string other;
        engine::Collision collision;
    };

    void OnCollisionEnter(const engine::Collision& c) override {
        Note("enter", c);
        EXPECT_FALSE(touching_[c.gameObject]) << Where(c) << "entered twice";
        touching_[c.gameObject] = true;
    }
    void OnCollisionStay(const engine::Collision& c) override {
        Note("stay", c);
        EXPECT_TRUE(touching_[c.gameObject]) << Where(c) << "stay before enter";
    }
    void OnCollisionExit(const engine::Collision& c) override {
        Note("exit", c);
        EXPECT_TRUE(touching_[c.gameObject]) << Where(c) << "exit without enter";
        touching_[c.gameObject] = false;
    }
    void OnTriggerEnter(engine::Collider& other) override {
        calls.push_back({"trigger enter", other.gameObject().name, {}});
        ++inside_[&other];
    }
    void OnTriggerExit(engine::Collider& other) override {
        calls.push_back({"trigger exit", other.gameObject().name, {}});
        EXPECT_GT(inside_[&other], 0) << gameObject().name << ": " << other.gameObject().name << " left without entering";
        --inside_[&other];
    }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Call& c : calls) n += c.kind == kind ? 1 : 0;
        return n;
    }
    const Call* First(const std::string& kind) const {
        for (const Call& c : calls) {
            if (c.kind == kind) return &c;
        }
        return nullptr;
    }
    // The kinds in order, runs of stays folded into one: "enter stay exit".
    std::string Story() const {
        std::string story;
        std::string last;
        for (const Call& c : calls) {
            if (c.kind == last && c.kind == "stay") continue;
            story += (story.empty() ? "" : " ") + c.kind;
            last = c.kind;
        }
        return story;
    }

    std::vector<Call> calls;

private:
    void Note(const char* kind, const engine::Collision& c) {
        calls.push_back({kind, c.gameObject ? c.gameObject->name : "", c});
    }
    std::string Where(const engine::Collision& c) const {
        return gameObject().name + " with " + (c.gameObject ? c.gameObject->name : "?") + ": ";
    }
    std::map<const engine::Object*, bool> touching_;
    std::map<const engine::Collider*, int> inside_;
};
