#pragma once


// Format flags in the first word of print_formatting.
enum enum_print_format : unsigned int
{
   e_print_format_none = 0,
   e_print_format_quote_text = 0x8000,
   e_print_format_separate_items = 0x10000,
};


// The text format settings that text streams consult on every write.
struct print_formatting
{

   unsigned int m_uFormatFlags = e_print_format_none;
   // Two byte-wide settings kept for their owners; no text stream of these layers reads them.
   unsigned char m_uchSettingA = 0;
   unsigned char m_uchSettingB = 0;

};


// The settings in force for the calling thread: its own when it has been
// given some, else the process-wide settings that stand for the system's.
::print_formatting * current_print_formatting();

::print_formatting * system_print_formatting();

// Null gives the thread back to the process-wide settings. The caller keeps
// the settings alive while the thread uses them.
void set_thread_print_formatting(::print_formatting * pprintformatting);
