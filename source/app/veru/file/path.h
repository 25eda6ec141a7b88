#pragma once


#include "veru/object/pointer.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


class particle;


namespace file
{


   class path_array;


   enum enum_path : int
   {
      e_path_none = 0,
      e_path_file = 1,
      e_path_url = 2,
      e_path_data = 3,
   };


   // Entry flags; the values of the file kind.
   enum enum_flag : unsigned int
   {
      e_flag_none = 0,
      e_flag_exists = 1,
      e_flag_folder = 2,
      e_flag_file = 4,
   };


   // The file kind answered by the path, directory and file-system services.
   enum enum_type : unsigned int
   {
      e_type_none = 0,
      e_type_directory = 3,
      e_type_file = 5,
      e_type_element = 8,
      e_type_doesnt_exist = 0x80000000,
   };


   enum enum_option : unsigned long long
   {
      e_option_none = 0,
      e_option_required = 0x10,
      e_option_nocache = 0x20,
      e_option_resolved = 0x1000,
   };


   // Time values of the named file; zero until an operation fills them.
   class file_time_set
   {
   public:


      long long m_iCreationTime = 0;
      long long m_iModificationTime = 0;
      long long m_iAccessTime = 0;


   };


   // What listings and resolvers attach to a path.
   class path_meta :
      public ::file::file_time_set
   {
   public:


      int m_etype = e_path_file;
      long long m_iSize = -1;
      unsigned int m_eflag = e_flag_none;
      long long m_iReserved = -1;
      long long m_iRelativeStart = -1;
      ::pointer < ::particle > m_pparticle;
      unsigned long long m_eoption = e_option_none;


      void assign(const path_meta & pathmeta);


   };


   // The path value of the file layer: a normalised text ("/" separators, "." and ".."
   // resolved, "file:///" made local) with its kind and metadata. Building one never
   // consults the file system; a trailing separator becomes the folder flag.
   class path :
      public ::string,
      public ::file::path_meta
   {
   public:


      path() = default;
      path(const path & path) = default;
      path(path && path) = default;
      path(const ::string & str) : path(::scoped_string(str)) {}
      path(const ::scoped_string & scopedstr, unsigned int eflag = e_flag_none) : path(scopedstr, e_path_none, eflag, true, -1) {}
      path(const char * psz) : path(::scoped_string(psz)) {}
      path(const ::scoped_string & scopedstr, int etype, unsigned int eflag, bool bNormalize, long long iSize);


      path & operator = (const path & path) = default;
      path & operator = (path && path) = default;
      // Only the text changes (to its normalised form); the metadata, kind included, stay.
      path & operator = (const ::scoped_string & scopedstr);
      path & operator = (const ::string & str) { return operator = (::scoped_string(str)); }
      path & operator = (const char * psz) { return operator = (::scoped_string(psz)); }

      path & assign(const path & path);


      // The given kind unless it is e_path_none; else e_path_data for a "data:" text (any
      // case), e_path_url for a text that begins with a URL scheme, e_path_file otherwise.
      // The port is never converted here, so no text makes detection throw.
      static int detect_type(const ::scoped_string & scopedstr, int iKind = e_path_none);

      // Normalises the text in place; the kind may change. True for a folder-like text.
      static bool normalize(::string & str, int & etype);


      // The text after the last separator.
      ::string name() const;
      // The same text as a range over this path's own characters.
      ::scoped_string name_range() const;
      // The folder text with this path's kind, normalised.
      path folder() const;

      bool is_folder() const { return (m_eflag & e_flag_folder) != 0; }

      static path join(const path & path, const ::scoped_string & scopedstr);
      // The folder text as a path of its detected kind, the name joined with one separator.
      static path from_folder_and_name(const ::scoped_string & scopedstrFolder, const ::scoped_string & scopedstrName);

      // The path becomes this / text, with the joined path's fresh metadata.
      path & operator /= (const ::scoped_string & scopedstr);

      // Appends the text as it is and normalises with this path's kind; the metadata stay.
      path & operator += (const ::scoped_string & scopedstr);

      // Each ancestor from the root down and the path itself; optionally each one's remainder.
      path_array & ascendants_path(path_array & patha, path_array * ppathaRemainder = nullptr) const;

      // Exactly one allowed extension at the end: the first allowed one met at the end keeps
      // its case, known and repeated ones go, none gives the first allowed. An empty allowed
      // list throws and leaves the path.
      static void ensure_extension(::file::path & path, const ::string_array & straAllowed, const ::string_array & straKnown);


   };


   ::file::path operator / (const ::file::path & path, const ::scoped_string & scopedstr);
   // The same join; it keeps path / "literal" from meeting the text form below.
   ::file::path operator / (const ::file::path & path, const char * psz);


} // namespace file


// A path of the text joined with the text of the path of the NUL-terminated text; fresh metadata.
::file::path operator / (const ::string & str, const char * psz);


// The core scan: "/." and "/../" resolved, a trailing separator dropped (true then for a
// folder-like text); bUrl tells whether a scheme marker such as "://" was met. Separators
// keep their characters.
bool file_path_normalize_text(::string & str, bool & bUrl);
::string file_path_normalized(const ::scoped_string & scopedstr);

::string file_path_folder(const ::scoped_string & scopedstr);
::string file_path_name(const ::scoped_string & scopedstr);

// Equal as normalised paths, ignoring ASCII case.
bool file_path_is_same(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2);
bool file_path_equals(const char * psz, const ::scoped_string & scopedstr);
bool file_path_is_root(const ::file::path & path);
