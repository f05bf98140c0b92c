// The analytics back end that keeps every event as one JSON line in a file of the state folder
// ("events.jsonl"). At 1 MiB the file is rotated ("events.1.jsonl" is the newest old one) and three old
// files are kept, so the record never grows without bound.
#pragma once

#include <cstdio>
#include <string>

#include "game/services/RecordingInstance.h"

namespace cq {

class EventsFileInstance final : public RecordingInstance {
public:
    static constexpr std::size_t kRotateBytes = 1024 * 1024;
    static constexpr int kKept = 3;

    // "" is events.jsonl in the state folder.
    explicit EventsFileInstance(std::string path = "");
    ~EventsFileInstance() override;
    EventsFileInstance(const EventsFileInstance&) = delete;
    EventsFileInstance& operator=(const EventsFileInstance&) = delete;

    void Destory() override;
    const std::string& Path() const { return _path; }
    // The name of the n-th old file (1 is the newest).
    std::string OldPath(int n) const;

protected:
    void Deliver(const std::string& record) override;

private:
    std::string _path;
    std::FILE* _file = nullptr;
    std::size_t _size = 0;
    bool _failed = false;

    bool Open();
    void Rotate();
};

}  // namespace cq
