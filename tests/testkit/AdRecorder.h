#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdListener.h"

namespace testkit {

// Notes each ad callback as "ready <id>", "error <message>", "start <id>" or
// "finish <id> Finished|Skipped|Failed".
class AdRecorder : public platform::IAdListener {
  public:
    void OnAdReady(const std::string& id) override { calls.push_back("ready " + id); }
    void OnAdError(const std::string& message) override { calls.push_back("error " + message); }
    void OnAdStart(const std::string& id) override { calls.push_back("start " + id); }
    void OnAdFinish(const std::string& id, platform::ShowResult result) override {
        static const char* names[] = {"Finished", "Skipped", "Failed"};
        calls.push_back("finish " + id + " " + names[static_cast<int>(result)]);
    }
    std::vector<std::string> calls;
};

}  // namespace testkit
