/*
 * Hands web addresses to xdg-open and keeps track of the processes started. Open first has Refusal
 * check the address, then either logs it in a headless run or spawns the opener without waiting
 * for it. Each spawned process is remembered in openers_ until Reap, called at the end of a frame
 * and on destruction, collects its exit status. An opener's own failure therefore shows up only
 * later, in the log, after Open has returned true.
 */
#include "platform/services/WebLinks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include <curl/curl.h>

#include "platform/core/Application.h"
#include "platform/core/KeepNewest.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

extern char** environ;

namespace engine {
namespace {

// Why url may not be opened; "" when it is an http or https address with a host.
std::string Refusal(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return "the address parser is out of memory";
    // Spaces are allowed: a browser takes them. Unknown schemes parse, so that
    // the refusal can name them.
    const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE | CURLU_NON_SUPPORT_SCHEME);
    std::string reason;
    char* scheme = nullptr;
    if (code != CURLUE_OK) {
        reason = std::string("not a web address (") + curl_url_strerror(code) + ")";
    } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               (std::strcmp(scheme, "http") != 0 && std::strcmp(scheme, "https") != 0)) {
        // scheme stays null when the lookup itself failed, hence the substitute text. The message
        // copies scheme, so freeing it below is fine.
        reason = std::string("only http and https addresses are opened, not ") + (scheme ? scheme : "this one");
    }
    curl_free(scheme);
    curl_url_cleanup(parsed);
    return reason;
}

}  // namespace

WebLinks& WebLinks::Get() {
    World& world = World::Get();
    if (auto* existing = world.GetSystem<WebLinks>()) return *existing;
    auto made = std::make_unique<WebLinks>();
    WebLinks* links = made.get();
    world.AddSystem(std::move(made));
    return *links;
}

// Does not wait: openers still running at this point are left to finish by themselves.
WebLinks::~WebLinks() { Reap(); }

bool WebLinks::Open(const std::string& url) {
    if (const std::string reason = Refusal(url); !reason.empty()) {
        Log::Line("[WebLinks] refused to open \"" + url + "\": " + reason);
        return false;
    }
    WebLinks& self = Get();
    if (Application::isHeadless()) {
        Log::Line("[WebLinks] headless run, not opening " + url);
        self.Record(url);
        return true;
    }
    // posix_spawnp rather than fork: safe with the other threads of the game,
    // and it reports an opener that cannot be started.
    std::string program = "xdg-open";
    // argv needs writable char pointers, so the address is copied into a local string.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value itself; errno is not used.
    if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        Log::Line("[WebLinks] cannot start xdg-open for " + url + ": " + std::strerror(error));
        return false;
    }
    Log::Line("[WebLinks] opening " + url);
    self.Record(url);
    // The pid must be kept, because an ended child stays in the process table until waitpid
    // collects it.
    self.openers_.push_back({pid, url});
    return true;
}

const std::vector<std::string>& WebLinks::opened() { return Get().opened_; }

void WebLinks::Record(const std::string& url) {
    KeepNewest(opened_, kOpenedLimit);
    opened_.push_back(url);
}

void WebLinks::EndFrame() {
    if (!openers_.empty()) Reap();
}

void WebLinks::Reap() {
    std::erase_if(openers_, [](const Opener& opener) {
        int status = 0;
        // With WNOHANG, 0 means still running, so the entry stays. The pid means it has ended, and
        // an exit code such as 3 or a signal is logged. On -1 there is no status to read, so the
        // entry is dropped without a log line.
        const pid_t ended = waitpid(opener.pid, &status, WNOHANG);
        if (ended == 0) return false;
        if (ended == opener.pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            Log::Line("[WebLinks] xdg-open did not open " + opener.url + " (exit code " +
                      std::to_string(WEXITSTATUS(status)) + ")");
        } else if (ended == opener.pid && WIFSIGNALED(status)) {
            Log::Line("[WebLinks] xdg-open did not open " + opener.url + " (ended by signal " +
                      std::to_string(WTERMSIG(status)) + ")");
        }
        return true;
    });
}

}  // namespace engine
