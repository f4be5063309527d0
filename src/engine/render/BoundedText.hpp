// The string a text renderer shows. Setting it cuts a text longer than kMaxBytes at the last whole
// UTF-8 character that fits, once, when it is set; and each change counts a revision, so that the
// renderer lays the text out again only after it changed (setting the same text, as labels that
// are refreshed every frame do, changes nothing). It reads as a std::string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class BoundedText {
  public:
    // A label is a line of a screen: a few dozen characters. This leaves room for any real text
    // (1365 CJK characters) while it bounds the glyphs laid out and drawn each frame.
    static constexpr std::size_t kMaxBytes = 4096;

    BoundedText() = default;
    BoundedText(const BoundedText& other) = default;
    // A different text counts a revision of its own, so that a renderer never takes it for the one
    // laid out.
    BoundedText& operator=(const BoundedText& other);
    BoundedText& operator=(std::string text);

    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    bool empty() const { return text_.empty(); }
    std::uint64_t revision() const { return revision_; }

    friend bool operator==(const BoundedText& text, std::string_view other) {
        return text.text_ == other;
    }
    friend std::ostream& operator<<(std::ostream& out, const BoundedText& text);

  private:
    std::string text_;
    std::uint64_t revision_ = 0;
};

// The length of the longest prefix of `text` of at most `maxBytes` bytes that does not end inside
// a UTF-8 sequence. Bytes that are not UTF-8 are cut at `maxBytes` as they are.
std::size_t utf8PrefixLength(std::string_view text, std::size_t maxBytes);

}  // namespace engine
