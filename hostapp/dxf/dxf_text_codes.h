// What a DXF TEXT or MTEXT entity's string says, as characters to draw: its bytes decoded, its
// special codes replaced by the characters they stand for and its formatting codes taken out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8, as DXF files of 2007 and later hold it; a string that is not valid UTF-8 comes from an
// older file in the Windows ANSI code page (1252) and is read as such, never refused.
std::u32string decoded_dxf_string(std::string_view bytes);

// A TEXT string: %%c (diameter), %%d (degree), %%p (plus-minus), %%% and %%nnn (the character
// of that decimal code) replaced, the underline and overline switches %%u / %%o dropped, and
// \U+XXXX read as that character.
std::u32string text_characters(std::string_view bytes);

// An MTEXT string cut into its paragraphs at \P (and at column breaks, \N), without its
// formatting codes (font, height, width, colour, tracking, alignment... up to their ';'), its
// switches (\L \O \K...) and its braces; \\ \{ \} \~ are the characters they escape, a stack
// \Sa^b; is written a/b; the TEXT codes above apply too. Characters the string's own controls
// (tabs, line feeds) are left out.
std::vector<std::u32string> mtext_paragraphs(std::string_view bytes);
