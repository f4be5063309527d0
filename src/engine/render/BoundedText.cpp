#include <ostream>

#include <engine/render/BoundedText.hpp>

namespace engine {

namespace {

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::size_t utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text.size();
    }
    // A sequence is at most four bytes: its lead byte is at most three bytes before the cut.
    for (std::size_t back = 0; back <= 3 && back <= maxBytes; ++back) {
        if (!isContinuation(text[maxBytes - back])) {
            return maxBytes - back;
        }
    }
    return maxBytes;
}

BoundedText& BoundedText::operator=(const BoundedText& other) {
    if (this != &other && text_ != other.text_) {
        text_ = other.text_;
        ++revision_;
    }
    return *this;
}

BoundedText& BoundedText::operator=(std::string text) {
    const std::size_t length = utf8PrefixLength(text, kMaxBytes);
    if (std::string_view(text).substr(0, length) == text_) {
        return *this;  // the same text: nothing to lay out again (labels are set every frame)
    }
    if (length < text.size()) {
        text_.assign(text, 0, length);  // a copy of the prefix: the long buffer is let go
    } else {
        text_ = std::move(text);
    }
    ++revision_;
    return *this;
}

std::ostream& operator<<(std::ostream& out, const BoundedText& text) {
    return out << text.str();
}

}  // namespace engine
