#pragma once
// The texts a share sends, built from the readings' share texts (one per reading, each ending in CR LF):
// the chat text of WeChat and QQ, the mail body, the SMS body, and the Sina Weibo text with its own reading
// lines. Line breaks are CR LF throughout. Headings marked localised go through the string table.

#include <string>
#include <vector>

class BPMeasureResult;

namespace share_texts {

// The user name and CR LF; no name gives CR LF alone.
std::string nameLine(const std::string& userName);
// "[我的血压摘要]", CR LF, the name line, the first reading's text and CR LF; empty without reading texts.
std::string chatText(const std::vector<std::string>& readingTexts, const std::string& nameLine);
// The localised "[My Blood Pressure Summary]" line, then the first 100 reading texts, each followed by CR LF;
// empty without reading texts.
std::string mailBody(const std::vector<std::string>& readingTexts);
// The localised "[我的血压摘要]" line and the first reading's text alone; empty without reading texts.
std::string smsBody(const std::vector<std::string>& readingTexts);
// One reading for Sina Weibo: "Time:" with the date and time, then SYS, DIA and PULSE lines, without a line
// break at the end.
std::string sinaReadingText(const BPMeasureResult& reading);
// Each line ends in CR LF, with a comma before it unless the line is the last, is empty or ends in "]".
std::string sinaLinePass(const std::string& text);

}  // namespace share_texts
