#include "game/widgets/UITextTypeWriter.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace cq {

namespace {

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void UITextTypeWriter::ReadFields(eng::FieldReader& reader) {
    reader.Field("delay", delay);
    reader.Field("letterPerSec", letterPerSec);
    reader.Field("autoStart", autoStart);
}

void UITextTypeWriter::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _label = Object()->GetComponent<eng::Text>();
    if (autoStart && _label) StartPlay(_label->text, nullptr);
}

void UITextTypeWriter::StartPlay(const std::string& text, std::function<void()> callback) {
    _task.Stop();
    _text = text;
    _task = StartTask(Type(text, std::move(callback)));
}

eng::Task UITextTypeWriter::Type(std::string text, std::function<void()> callback) {
    if (_label) _label->text.clear();
    co_await eng::Seconds(delay);
    // Whole characters, so a Chinese line never shows half a character, and colour tags whole, so a
    // tag never shows as text.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                if (_label) _label->text.append(text, i, close + 1 - i);
                i = close + 1;
                continue;
            }
        }
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (_label) _label->text.append(text, i, n);
        i += n;
        co_await eng::Seconds(letterPerSec);
    }
    if (callback) callback();
}

}  // namespace cq
