// The canvas on an SDL renderer (a window's, or the software renderer of a headless surface). Textures
// are uploaded on first use and text runs rendered once and reused; both are dropped after some
// frames unused. Rounded rectangles come from an anti-aliased mask drawn as a nine-slice, so their
// corners are smooth on every renderer, including the software one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Canvas.h"
#include "engine/render/FontSet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlCanvas final : public Canvas {
public:
    // Neither the renderer nor the fonts are owned; both must outlive the canvas.
    SdlCanvas(SDL_Renderer* renderer, FontSet& fonts);
    ~SdlCanvas() override;

    Vec2 Size() const override;
    // Uploaded textures and rendered runs now held (for tests and the memory sampler).
    int CachedTextureCount() const { return static_cast<int>(_textures.size()); }
    int CachedRunCount() const { return static_cast<int>(_runs.size()); }

protected:
    void DoEndFrame() override;
    void DoClear(Color color) override;
    void DoFillRect(const Rect& rect, Color color) override;
    void DoFillRoundedRect(const Rect& rect, float radius, Color color) override;
    void DoDrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) override;
    void DoDrawTextRun(const TextRun& run) override;
    void DoSetClip(const std::optional<Rect>& clip) override;

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Texture> owner;
        bool shared = false;  // owned by a shared_ptr: freed as soon as that goes
        int lastUsed = 0;
    };
    struct RenderedRun {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int lastUsed = 0;
    };

    SDL_Texture* Upload(const Texture& texture);
    SDL_Texture* RoundedMask(int radius);
    void Blit(SDL_Texture* texture, const Rect& source, const Rect& dest, Color tint);

    SDL_Renderer* _renderer;
    FontSet& _fonts;
    std::unordered_map<std::uint64_t, Uploaded> _textures;
    std::unordered_map<std::string, RenderedRun> _runs;
    std::map<int, SDL_Texture*> _masks;
};

}  // namespace eng
