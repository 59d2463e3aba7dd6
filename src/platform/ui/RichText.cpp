/*
 * Reads the text in one pass, gathering characters until a line break or an accepted tag closes
 * the run in the style that held so far. Colours and sizes nest on two separate stacks, whose tops
 * style the next run. A tag that cannot be applied changes nothing, and its characters are kept as
 * text.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {
namespace {
struct Named {
    const char* name;
    Color color;
};
constexpr Named kNamed[] = {
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},  {"yellow", {1, 0.92f, 0.016f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
};

// The whole string must be one finite number above 0; trailing characters, as in "12px", make it
// fail.
std::optional<float> ParseNumber(const std::string& s) {
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

class Parser {
  public:
    Parser(float baseSize, bool readTags) : readTags_(readTags) { sizes_.push_back(baseSize); }

    std::vector<TextRun> Run(const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            if (text[i] == '\n') {
                Flush();
                lineBreak_ = true;
                ++i;
                continue;
            }
            if (readTags_ && text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                // In "<x<b>" the first attempt sees "x<b" and fails; only its '<' becomes text,
                // and the scan goes on to find "<b>".
                if (close != std::string::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            current_ += text[i++];
        }
        Flush();
        return std::move(runs_);
    }

  private:
    // Applies a tag; false when it is not one, so that it shows as text.
    bool Tag(const std::string& body) {
        // Accepted without a flush: the style stays the same, so the current run continues across
        // these tags.
        if (body == "b" || body == "/b" || body == "i" || body == "/i") return true;
        if (body == "/color") return Pop(colors_);
        // The bottom entry is the base size, which Flush reads for each run, so a stray closing
        // tag must not remove it.
        if (body == "/size") return sizes_.size() > 1 && Pop(sizes_);
        if (body.rfind("color=", 0) == 0) {
            std::string value = body.substr(6);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            const auto color = ParseColorName(value);
            if (!color) return false;
            // Flush before the push, because the text gathered so far belongs to the enclosing
            // colour.
            Flush();
            colors_.push_back(*color);
            return true;
        }
        if (body.rfind("size=", 0) == 0) {
            std::string value = body.substr(5);
            const bool percent = !value.empty() && value.back() == '%';
            if (percent) value.pop_back();
            const auto number = ParseNumber(value);
            if (!number) return false;
            Flush();
            // A percentage is of the size on top of the stack: inside 40, "50%" pushes 20, and
            // another "50%" within that pushes 10.
            sizes_.push_back(percent ? sizes_.back() * *number / 100.0f : *number);
            return true;
        }
        return false;
    }

    template <typename T>
    bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        Flush();
        stack.pop_back();
        return true;
    }

    void Flush() {
        // A pending line break is kept even without text, so blank lines survive: "a\n\nb" gives
        // "a", "" and "b", the last two with lineBreak set.
        if (current_.empty() && !lineBreak_) return;
        TextRun run;
        run.text = std::move(current_);
        if (!colors_.empty()) run.color = colors_.back();
        run.size = sizes_.back();
        run.lineBreak = lineBreak_;
        runs_.push_back(std::move(run));
        // A moved-from string has an unspecified value, so it is emptied explicitly.
        current_.clear();
        lineBreak_ = false;
    }

    bool readTags_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<TextRun> runs_;
    std::string current_;
    bool lineBreak_ = false;
};
}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, float baseSize, bool readTags) {
    return Parser(baseSize, readTags).Run(text);
}

// Names must match in exact case, while hex digits may be in either case.
std::optional<Color> ParseColorName(const std::string& text) {
    for (const Named& n : kNamed) {
        if (text == n.name) return n.color;
    }
    if (text.empty() || text[0] != '#') return std::nullopt;
    const std::string hex = text.substr(1);
    // Digits are checked up front because std::stoi throws when it finds none and stops quietly at
    // a later bad character.
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    auto value = [&](std::size_t at, std::size_t len) {
        const float v = static_cast<float>(std::stoi(hex.substr(at, len), nullptr, 16));
        // A single digit counts as if written twice: "8" is 8 * 17 = 136, the same as "88".
        return len == 1 ? v * 17 / 255.0f : v / 255.0f;
    };
    switch (hex.size()) {
        case 3:
            return Color{value(0, 1), value(1, 1), value(2, 1), 1};
        case 6:
            return Color{value(0, 2), value(2, 2), value(4, 2), 1};
        case 8:
            return Color{value(0, 2), value(2, 2), value(4, 2), value(6, 2)};
        default:
            return std::nullopt;
    }
}

}  // namespace platform
