#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "support/ImageCompare.h"
#include "support/TempDir.h"

namespace {

class PanelShots : public uitest::UiWorld {};

// The confirm dialog drawn by the software renderer, in English and in Simplified Chinese, with its emoji
// icon: pixel for pixel the pictures kept in the tree (CQ_UPDATE_REFERENCES=1 writes them anew).
TEST_F(PanelShots, ConfirmDialogInBothScripts) {
    eng::SdlBackendOptions options;
    options.headless = true;
    std::string error;
    auto backend = eng::SdlBackend::Open(options, error);
    ASSERT_TRUE(backend) << error;
    cqtest::TempDir shots;
    for (const char* lang : {"en", "chs"}) {
        cq::L10n::Table().SetLanguage(lang);
        eng::GameObject* panel = UI()->DisplayUI("dialog_confirm");
        ASSERT_TRUE(panel);
        Settle();
        eng::Engine::Draw(backend->BeginFrame());
        backend->EndFrame();
        const auto shot = shots / (std::string("confirm_") + lang + ".png");
        ASSERT_TRUE(backend->SavePng(shot.string(), error)) << error;
        EXPECT_TRUE(cqtest::MatchesReference(shot, cqtest::SourceDir() / "tests/game/ui/reference" /
                                                       (std::string("confirm_") + lang + ".png")));
        UI()->CloseUI(panel);
        Frames(1);
    }
}

}  // namespace
