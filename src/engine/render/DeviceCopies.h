// The books a canvas keeps of the copies it made on its drawing device (an SDL renderer's textures, the
// page's pictures and text runs): one copy per texture, let go once the texture is gone (when a
// shared_ptr owned it) or after it went unused for a while, and one per text run (face, size and
// wording), let go after it went unused for a while. The canvas makes and frees the copies; the books
// say which to keep.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace eng {

template <class PictureCopy, class RunCopy>
class DeviceCopies final {
public:
    // The copy of `texture`, used in `frame`; when there is none yet, `make()` makes it (an optional
    // PictureCopy, none when the device refuses, and then nullptr).
    template <class Make>
    PictureCopy* Picture(const Texture& texture, int frame, Make make) {
        auto it = _pictures.find(texture.Id());
        if (it == _pictures.end()) {
            std::optional<PictureCopy> made = make();
            if (!made) return nullptr;
            Kept<PictureCopy> kept{std::move(*made)};
            kept.owner = texture.weak_from_this();
            kept.shared = !kept.owner.expired();
            it = _pictures.emplace(texture.Id(), std::move(kept)).first;
        }
        it->second.lastUsed = frame;
        return &it->second.copy;
    }

    // The copy of `run`'s face, size and wording, used in `frame`; made as pictures are.
    template <class Make>
    RunCopy* Run(const TextRun& run, int frame, Make make) {
        std::string key;
        key.reserve(run.text.size() + 8);
        key += run.face == FontFace::Emoji ? 'E' : 'T';
        key += std::to_string(run.size);
        key += ':';
        key += run.text;
        auto it = _runs.find(key);
        if (it == _runs.end()) {
            std::optional<RunCopy> made = make();
            if (!made) return nullptr;
            it = _runs.emplace(std::move(key), Kept<RunCopy>{std::move(*made)}).first;
        }
        it->second.lastUsed = frame;
        return &it->second.copy;
    }

    // Frees the copies of textures that are gone, and those unused for more than `pictureFrames` (runs:
    // `runFrames`) frames before `frame`, through `freePicture(copy)` and `freeRun(copy)`.
    template <class FreePicture, class FreeRun>
    void Sweep(int frame, int pictureFrames, int runFrames, FreePicture freePicture, FreeRun freeRun) {
        for (auto it = _pictures.begin(); it != _pictures.end();) {
            const bool gone = it->second.shared && it->second.owner.expired();
            if (gone || frame - it->second.lastUsed > pictureFrames) {
                freePicture(it->second.copy);
                it = _pictures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = _runs.begin(); it != _runs.end();) {
            if (frame - it->second.lastUsed > runFrames) {
                freeRun(it->second.copy);
                it = _runs.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Frees every copy (the canvas is going).
    template <class FreePicture, class FreeRun>
    void FreeAll(FreePicture freePicture, FreeRun freeRun) {
        for (auto& [id, kept] : _pictures) freePicture(kept.copy);
        for (auto& [key, kept] : _runs) freeRun(kept.copy);
        _pictures.clear();
        _runs.clear();
    }

    int PictureCount() const { return static_cast<int>(_pictures.size()); }
    int RunCount() const { return static_cast<int>(_runs.size()); }

private:
    template <class Copy>
    struct Kept {
        Copy copy;
        std::weak_ptr<const Texture> owner;
        bool shared = false;  // owned by a shared_ptr: freed as soon as that goes
        int lastUsed = 0;
    };

    std::unordered_map<std::uint64_t, Kept<PictureCopy>> _pictures;
    std::unordered_map<std::string, Kept<RunCopy>> _runs;
};

}  // namespace eng
