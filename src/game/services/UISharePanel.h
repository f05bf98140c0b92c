// The two share panels: the completed home floor ("buildshare") and the completed artifact set with its
// hero ("artifactsetshare"). Each shows its title and text, shares its picture with the text and the store
// link, and says where the share went (or why it did not). Their content is the game's share texts; the
// artifact panel shows the hero of the set it is told.
//
// Authored fields: those of UIPanel; "_tTitle", "_tContent", "_tResult" {"ref"} Texts. The artifact
// panel adds "heroUIs" [{"ref"}] (one object per artifact set). Button message: "ShareBtnClick"; the
// artifact panel takes "SetHero" (the set id) from the panel manager.
#pragma once

#include <string>
#include <vector>

#include "game/ui/UIPanel.h"

namespace eng {
class Text;
}

namespace cq {

class UISharePanel : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void LocalUpdate(float deltaTime) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void SetContent(const std::string& title, const std::string& content);
    void ShareBtnClick();
    const std::string& PicturePath() const { return _tPicURL; }

protected:
    std::string _tPicURL;

private:
    eng::Text* _tTitle = nullptr;
    eng::Text* _tContent = nullptr;
    eng::Text* _tResult = nullptr;
    int _waitingFor = 0;
};

class UIArtifactSharePanel final : public UISharePanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void SetHero(int id);

private:
    std::vector<eng::GameObject*> heroUIs;
};

}  // namespace cq
