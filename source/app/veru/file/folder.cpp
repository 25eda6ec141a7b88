#include "veru/file/folder.h"

#include "veru/exception/interface_only.h"
#include "veru/file/file.h"
#include "veru/file/path.h"
#include "veru/function/function.h"
#include "veru/memory/memory.h"


folder::folder()
{

}


folder::~folder()
{

}


bool folder::enumerate(::file::listing &)
{

   throw ::interface_only();

}


void folder::unimplemented_operation()
{

   throw ::interface_only();

}


void folder::open(::pointer < ::file::file > pfile, int)
{

   pfile.release();

   throw ::interface_only();

}


bool folder::locate_file(const ::scoped_string &)
{

   throw ::interface_only();

}


bool folder::locate_folder(const ::scoped_string &)
{

   throw ::interface_only();

}


::pointer < ::file::file > folder::get_file(const ::scoped_string &)
{

   throw ::interface_only();

}


::pointer < ::file::file > folder::get_current_file()
{

   throw ::interface_only();

}


bool folder::has_sub_folder(const ::scoped_string &)
{

   return false;

}


void folder::read_file(::memory &, const ::scoped_string &)
{

   throw ::interface_only();

}


bool folder::reserved_query()
{

   return false;

}


bool folder::locate(const ::function < bool(const char *) > &)
{

   throw ::interface_only();

}


long long folder::stored_member_names(::string_array &)
{

   throw ::interface_only();

}


void folder::extract(const ::file::path &, int, int, int, const ::function < bool(const ::file::path &) > &)
{

   throw ::interface_only();

}


::file::path folder::extract_first(const ::file::path &, const ::scoped_string &)
{

   throw ::interface_only();

}


void folder::open_for_writing(::pointer < ::file::file > pfile)
{

   pfile.release();

   throw ::interface_only();

}


void folder::add_file(const ::string &, ::file::file *)
{

   throw ::interface_only();

}
