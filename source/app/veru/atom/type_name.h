#pragma once


namespace std { class type_info; }


// The demangled name of a run-time type record ("widget", "file::exception"),
// kept for the life of the process.
const char * demangled_type_name(const ::std::type_info & typeinfo);
