#pragma once


#include "veru/file/path.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/collection/count.h"
#include "veru/string_array/string_array_fwd.h"


class directory_system;
class file_system;
namespace file { class link; }
namespace url { class parsed_url; }


// What the program search asks of its caller: a variable's text, or that there is none.
class variable_lookup
{
public:


   virtual bool find_variable(::string & strValue, const ::scoped_string & scopedstrName) = 0;


};


// The path service: native, quoted, real and full forms of paths, file kinds, numbered
// names, desktop entries and the program search. The platform layer replaces what needs
// the operating system.
class path_system :
   virtual public ::particle
{
public:


   // Held: a caller may put another directory service in the system's place.
   ::pointer < ::directory_system > m_pdirectorysystem;
   ::file_system * m_pfilesystem = nullptr;


   path_system();
   ~path_system() override;


   virtual ::string native_path(const ::scoped_string & scopedstr);
   // The native form as one command-line argument: quoted when it holds a blank, tab or
   // double quote, and embedded quotes escaped, so it can never end the argument early.
   virtual ::string shell_path(const ::file::path & path);
   virtual ::string operating_system_name();

   virtual ::string cloud_container_identifier(const char * pszIdentifier);
   virtual ::file::path cloud_container_path(const ::file::path & path, const char * pszIdentifier);
   virtual ::string cloud_relative_path(::string & strIdentifier, const ::file::path & path);

   virtual ::string name_safe_text(const ::scoped_string & scopedstr);

   virtual void update_real_path(::file::path & path);
   virtual ::file::path safe_real_path(const ::file::path & path);
   virtual ::file::path _safe_real_path(const ::file::path & path);
   virtual ::file::path real_path(const ::file::path & path);
   virtual ::file::path _real_path(const ::file::path & path);

   virtual bool relative_to_folder(::string & str, const ::scoped_string & scopedstrFolder);
   virtual bool is_same_real_path(const ::file::path & path1, const ::file::path & path2);

   // 3 an existing folder, 5 an existing file, 0x80000000 missing; other errors raise.
   virtual unsigned int file_kind(const ::file::path & path);
   virtual unsigned int safe_file_kind(const ::file::path & path);

   virtual bool node_path_query(long long iValue);
   virtual ::file::path full_path(const ::scoped_string & scopedstr);
   virtual bool is_absolute_path(const ::scoped_string & scopedstr);

   // Desktop entries here; the platform layer adds its shortcuts.
   virtual ::pointer < ::file::link > resolve_link(const ::file::path & path, unsigned int elinkMask);

   // Moves the existing object to the new path; never over an existing one.
   virtual void rename(const ::file::path & pathNew, const ::file::path & pathExisting);

   virtual ::file::path numbered_path(const ::file::path & path, long long n, int iWidth);

   // Renames the existing object to its first free numbered name from 2 on. The rename
   // never replaces, so a name another caller took meanwhile is passed over; after
   // MOVE_ASIDE_LIMIT numbers the general failure is raised.
   virtual void move_existing_aside(const ::file::path & path, int iWidth);

   virtual unsigned int platform_path_status(const ::file::path & path);
   virtual void update_path_status(::file::path & path);
   virtual ::file::path resolve_relative_path(const ::file::path & pathName, const ::file::path & pathFolder);
   virtual ::string default_search_path();
   // The list's entries as folder_list_entries gives them, so a drive folder such as
   // "D:/tools" stays one entry.
   virtual ::file::path find_in_search_path(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrList, ::variable_lookup * plookup);
   virtual ::file::path find_program(const ::scoped_string & scopedstrName, ::variable_lookup * plookup);
   virtual ::file::path find_program_in_path(const ::scoped_string & scopedstrName, ::variable_lookup * plookup);
   virtual ::file::path unix_drive_path(const ::file::path & path);
   virtual bool create_symbolic_link(const ::file::path & pathLink, const ::file::path & pathTarget);

   // The text found at the path's URL (a plain path asks its "file://" URL) through the
   // platform's HTTP service, within 300 s, as a path; empty when the answer is not a success.
   virtual ::file::path path_from_url_text(const ::file::path & path);

   // The name against the folder (the start-up current folder when empty); a name that
   // begins with a separator or a scheme or drive and ":" is complete.
   ::file::path path_in_folder(const ::file::path & pathName, const ::file::path & pathFolder);


};


// The title of the last component: up to its first ".".
::scoped_string path_title(const ::scoped_string & scopedstr);

// Everything after the first "." of the last component ("/" separators only).
::scoped_string path_extensions(const ::scoped_string & scopedstr);

// The URL of a path: unchanged with a scheme, else "file://" and the text.
::url::parsed_url path_url_parts(const ::scoped_string & scopedstr);

// Keeps, in order, the elements that begin with the prefix (ASCII without case).
::collection::count string_array_keep_prefixed(::string_array & stra, const ::scoped_string & scopedstrPrefix);

// The first element in [iFirst, iLast] (negative: from the end) that begins with the prefix,
// or -1; an index outside the array raises status 0x800007D3.
::collection::index string_array_find_prefixed(const ::string_array & stra, const ::scoped_string & scopedstrPrefix, ::collection::index iFirst = 0, ::collection::index iLast = -1);
