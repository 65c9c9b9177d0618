// The version of a PSS/E RAW file whose case identification record gives no REV: writers then
// name it in a comment or title ("/ PSS/E-29.0", "PSS(tm)E-30 RAW created by ...").
#pragma once

#include <string>

// The first version a text names the way writers do: "PSS/E-29.0", "PSS(tm)E-30", "PSS(R)E 33",
// "PSS®E-34", "PSSE-35", "PSS/E version 30" (letters in any case). The version (its whole part)
// and, in *said, the words that name it; 0 when the text names none.
int version_named_in(const std::string& text, std::string* said);

// The comment of a record line: what follows the first / outside quotes ('...' or "..."); ""
// when there is none.
std::string comment_after(const std::string& line);
