#pragma once

#include <string>
#include <string_view>

// Where escaped text goes: a parser keeps line ends and tabs of element content as they are,
// but turns them into blanks in an attribute value, so there they become character references.
// Attribute values are always quoted with '"', which is escaped there alone.
enum class markup_place { content, attribute };

// Text for XML and HTML. Folder names, product lines and warnings quote the files' raw bytes:
// &, < and > become entities, a carriage return a character reference (a
// parser would turn it into a line feed), and what XML 1.0 does not allow (control characters
// other than tab and line ends, DEL, bytes that are not UTF-8, encoded surrogates, U+FFFE and
// U+FFFF) becomes U+FFFD, the replacement character. Valid UTF-8 passes through unchanged.
std::string markup_escape(std::string_view text, markup_place place = markup_place::content);
