#pragma once


#include "veru/string/string_fwd.h"


// Byte offset of the first whole-word match: the word must not start or end
// between two letters or digits. -1 when there is none or the text is empty.
long long find_word(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrWord);

// Offset of the first '.' followed by the name, compared without regard to
// case; -1 when there is none or the name is empty.
long long find_dotted_name(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstr);


// What scan_character_classes met before the first separator.
struct character_classes
{
   bool m_bLetter = false;
   bool m_bDigit = false;
   // A space, line or paragraph separator was met; it ends the scan.
   bool m_bSeparator = false;
};


character_classes scan_character_classes(const ::scoped_string & scopedstr);

// Every character left after trimming ASCII white space is a Unicode separator.
bool is_all_separators(const char * psz);
