/*
 * Maps each result to a fixed lowercase word; a value outside the enum reads as "failed".
 */
#include "platform/services/ads/ShowResult.h"

namespace engine {

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Finished: return "finished";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Failed: return "failed";
    }
    return "failed";
}

}  // namespace engine
