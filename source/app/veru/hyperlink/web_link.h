#pragma once


#include "veru/string/string_fwd.h"


// Whether the text is a web address that may be handed to the operating system's shell: an
// "http://" or "https://" address with a host and no blank, control character or quote.
// Anything else (a program, a local file, another scheme) could start a program there.
bool is_web_link(const ::scoped_string & scopedstrLink);


// Whether the text is a "mailto:" address (any letter case) with no blank, control character
// or quote.
bool is_mail_link(const ::scoped_string & scopedstrLink);


// A web link or a mail address: the only links that are handed to the operating system's
// shell to open.
bool is_openable_link(const ::scoped_string & scopedstrLink);
