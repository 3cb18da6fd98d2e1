/*
 * Builds seven array property lists, each labelled by `what`, that a full reader accepts but the
 * writer would never produce: comments, processing instructions, CDATA, a single line, trailing
 * space, attributes holding markup, or an empty array. Most are built from head and tail around
 * first (a dictionary with n set to 1) and second (the string x).
 */
#pragma once
// Array property lists as other writers (or hands) lay them out: valid for every reader, not in the layout
// our writer uses.

#include <string>
#include <vector>

namespace nxtest {

struct ForeignLayout {
  const char* what;
  std::string xml;
};

inline std::vector<ForeignLayout> foreignLayouts() {
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<array>\n";
  const std::string tail = "</array>\n</plist>\n";
  const std::string first = "\t<dict>\n\t\t<key>n</key>\n\t\t<integer>1</integer>\n\t</dict>\n";
  const std::string second = "\t<string>x</string>\n";
  // The last case drops the final 8 characters of head, "<array>\n", so the open tag can be
  // replaced by the self-closing <array/>.
  return {
      {"a comment between entries", head + first + "\t<!-- <dict> -->\n" + second + tail},
      {"comments and instructions inside an entry",
       head + "\t<dict><!-- c --><key>n</key><?pi x?><integer>1</integer></dict>\n" + second + tail},
      {"a CDATA section", head + first + "\t<string><![CDATA[a</string><b>]]></string>\n" + tail},
      {"one line, no document type",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><dict><key>n</key><integer>1</integer></dict>"
       "<string>x</string></array></plist>"},
      {"spaces and a comment after the end", head + "  " + first + "   " + second + tail + "<!-- end -->\n"},
      {"attributes with quoted markup",
       "<plist version='1.0' note=\"a>b\"><array>" + second + "</array></plist>"},
      {"an empty array element", head.substr(0, head.size() - 8) + "<array/>\n</plist>\n"},
  };
}

}  // namespace nxtest
