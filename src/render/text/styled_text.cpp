#include "render/text/styled_text.h"

#include <algorithm>

namespace lumora {

int StyledText::intern(const TextAttributes& attributes) {
    // Texts hold a handful of distinct attribute sets; a linear search from the back finds
    // the common case (the last one used) at once.
    for (int i = static_cast<int>(table_.size()) - 1; i >= 0; --i) {
        if (table_[static_cast<std::size_t>(i)] == attributes) {
            return i;
        }
    }
    table_.push_back(attributes);
    return static_cast<int>(table_.size()) - 1;
}

void StyledText::append(const QString& text, const TextAttributes& attributes) {
    if (text.isEmpty()) {
        return;
    }
    const int index = intern(attributes);
    text_ += text;
    index_.insert(index_.end(), static_cast<std::size_t>(text.size()), index);
}

void StyledText::append(const StyledText& other) {
    for (const Run& run : other.runs()) {
        append(other.text_.mid(run.start, run.length), *run.attributes);
    }
}

const TextAttributes& StyledText::attributesAt(qsizetype position) const {
    return table_[static_cast<std::size_t>(index_[static_cast<std::size_t>(position)])];
}

std::vector<StyledText::Run> StyledText::runs() const {
    std::vector<Run> result;
    qsizetype start = 0;
    while (start < text_.size()) {
        const int index = index_[static_cast<std::size_t>(start)];
        qsizetype end = start + 1;
        while (end < text_.size() && index_[static_cast<std::size_t>(end)] == index) {
            ++end;
        }
        result.push_back({start, end - start, &table_[static_cast<std::size_t>(index)]});
        start = end;
    }
    return result;
}

template <typename Change>
void StyledText::change(qsizetype start, qsizetype length, Change changeAttributes) {
    const qsizetype begin = std::clamp<qsizetype>(start, 0, text_.size());
    const qsizetype end = std::clamp<qsizetype>(start + length, begin, text_.size());
    int lastOld = -1;
    int lastNew = -1;
    for (qsizetype i = begin; i < end; ++i) {
        int& slot = index_[static_cast<std::size_t>(i)];
        if (slot != lastOld) {
            lastOld = slot;
            TextAttributes changed = table_[static_cast<std::size_t>(slot)];
            changeAttributes(changed);
            lastNew = intern(changed);
        }
        slot = lastNew;
    }
}

void StyledText::setColor(qsizetype start, qsizetype length, const QColor& color) {
    change(start, length, [&color](TextAttributes& attributes) { attributes.color = color; });
}

void StyledText::setParagraphStyle(qsizetype start, qsizetype length, const ParagraphStyle& style) {
    change(start, length, [&style](TextAttributes& attributes) { attributes.paragraph = style; });
}

void StyledText::remove(qsizetype start, qsizetype length) {
    const qsizetype begin = std::clamp<qsizetype>(start, 0, text_.size());
    const qsizetype end = std::clamp<qsizetype>(start + length, begin, text_.size());
    text_.remove(begin, end - begin);
    index_.erase(index_.begin() + begin, index_.begin() + end);
}

}  // namespace lumora
