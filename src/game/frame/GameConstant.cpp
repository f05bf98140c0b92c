/*
 * Supplies the parts of GameConstant that need run-time work: links and ids looked up in
 * GameSettings, the low-health test, and the help mail link, which joins the support address with
 * facts about the device and program.
 */
#include "game/frame/GameConstant.h"

#include "engine/core/Format.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "game/frame/AppVersion.h"
#include "game/frame/GameSettings.h"

namespace cq {

const std::string& GameConstant::mailAddr() { return GameSettings::Get(GameSettings::kMailAddr); }
const std::string& GameConstant::VideoAdPublishID() { return GameSettings::Get(GameSettings::kVideoAdPublishID); }
const std::string& GameConstant::shareLinkURL() { return GameSettings::Get(GameSettings::kShareLinkURL); }
const std::string& GameConstant::shareLink_FB() { return GameSettings::Get(GameSettings::kShareLinkFB); }
const std::string& GameConstant::shareLink_Twitter() { return GameSettings::Get(GameSettings::kShareLinkTwitter); }
const std::string& GameConstant::twitterAddress() { return GameSettings::Get(GameSettings::kTwitterAddress); }

// A maximum of 0 or less counts as a warning, which also avoids dividing by zero. With a maximum
// of 50, 10 points give 0.2 and warn, while 11 give 0.22 and do not.
bool GameConstant::IsHpWarning(int hp, int maxHp) {
    if (maxHp <= 0) return true;
    return static_cast<float>(hp) / static_cast<float>(maxHp) <= hpWarningValue;
}

std::string GameConstant::GetMailingContext() {
    eng::LocalTime now = eng::Clock::Now();
    // Zero padding keeps the date at eight digits: month 3 and day 7 become "0307".
    std::string date = eng::Format("{0:0000}{1:00}{2:00}", now.year, now.month, now.day);
    std::string text = eng::Format(
        "?subject=Cragmoor%20Quest%20Feedback%20{0}&body=%0d%0a%0d%0a= Additional Info Useful for Imporve Our "
        "Game =%0d%0aHardware {1}%0d%0aSystem {2}%0d%0aVersion {3}",
        date, eng::Device::Model(), eng::Device::OperatingSystem(), AppVersion::Version().ToString());
    std::string link = "mailto:" + mailAddr();
    // Only blanks are replaced, because the text already holds percent codes such as %0d%0a that
    // must not be encoded twice. The address is added before the loop and stays as configured.
    for (char c : text) {
        if (c == ' ') link += "%20";
        else link += c;
    }
    return link;
}

}  // namespace cq
