/*
 * Folds both strings and compares the resulting bytes; composed and decomposed forms of a letter
 * are not unified.
 */
#include <vantrel/platform/text/case_fold.h>

#include <utf8proc.h>

#include <vantrel/platform/text/utf8.h>

namespace vantrel::text {

std::string FoldCase(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    // A character folds to at most three (U+0390 to U+03B9 U+0308 U+0301); a few spare.
    constexpr utf8proc_ssize_t room = 8;
    utf8proc_int32_t folded[room];
    ForEachChar(Text, [&](const TDecoded& D, std::size_t Pos) {
        if (!D.Valid) {
            // The raw byte, not U+FFFD, so that two different invalid bytes stay unequal.
            out += Text[Pos];
            return;
        }
        if (D.Char < 0x80) {
            out += static_cast<char>(D.Char >= 'A' && D.Char <= 'Z' ? D.Char + ('a' - 'A') : D.Char);
            return;
        }
        int boundClass = 0;
        const utf8proc_ssize_t n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(D.Char), folded, room,
                                                           UTF8PROC_CASEFOLD, &boundClass);
        // utf8proc returns a negative code on failure and the needed size when the buffer is too
        // small; either way the character goes in unfolded.
        if (n <= 0 || n > room) {
            AppendUtf8(out, D.Char);
            return;
        }
        for (utf8proc_ssize_t i = 0; i < n; ++i) AppendUtf8(out, static_cast<char32_t>(folded[i]));
    });
    return out;
}

bool StartsWithFolded(std::string_view Text, std::string_view Prefix)
{
    const std::string text = FoldCase(Text);
    const std::string prefix = FoldCase(Prefix);
    // A text shorter than the prefix fails, an empty prefix matches. The prefix may end inside an
    // expansion: "ß" folds to "ss", so it starts with "s".
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EqualFolded(std::string_view A, std::string_view B) { return FoldCase(A) == FoldCase(B); }

}  // namespace vantrel::text
