#pragma once


#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


// The words that tell the user what reading a file left out or changed: short and plain,
// naming the key and the value as the file has them.

// The value in double quotes, cut after 40 bytes on a character boundary.
::string quoted_value(const ::scoped_string & scopedstr);

// A number as the file has it: its text, quoted and cut as quoted_value cuts when longer.
::string number_as_read(const ::scoped_string & scopedstrNumber);

// "<what> <number> is out of range and was set to <bounded>.", the number as the file has it.
::string out_of_range_text_finding(const ::scoped_string & scopedstrWhat, const ::scoped_string & scopedstrNumber, long long iBounded);

// "<what> <quoted value> cannot be read and was set to <result>."
::string changed_finding(const ::scoped_string & scopedstrWhat, const ::scoped_string & scopedstrValue, const ::scoped_string & scopedstrResult);

// "<what> <quoted value> cannot be read and stays <kept>."
::string unreadable_finding(const ::scoped_string & scopedstrWhat, const ::scoped_string & scopedstrValue, const ::scoped_string & scopedstrKept);

// The value's leading integer (as leading_integer reads it, without its 32-bit saturation)
// bounded to [iMinimum, iMaximum]; when that changed it, the finding is added to the list,
// when there is one, with the number as the file has it.
int bounded_value(::string_array * pstraFindings, const ::scoped_string & scopedstrWhat, const ::scoped_string & scopedstrValue, int iMinimum, int iMaximum);

// A value bounded again after its finding was written: the last finding of that value that
// ends in "was set to <iBounded>." now names the new value and the reason; without one, a
// finding "<what> <iBounded> was set to <iRebounded>: <reason>." is added.
void rebound_finding(::string_array & straFindings, const ::scoped_string & scopedstrWhat, long long iBounded, long long iRebounded, const ::scoped_string & scopedstrReason);

// The findings one per line, for one message.
::string findings_message(const ::string_array & straFindings);
