#pragma once


#include "veru/file/listing_enumerator.h"
#include "veru/object/object.h"


class memory;
namespace file { class file; }


// A container of files and sub-folders reached by relative names, opened over a file
// (the only implementation is the ZIP archive of the folder_zip component).
class folder :
   public ::file::enumerator,
   virtual public ::object
{
public:


   // -1 while no member is located; 0 once locate_file has located and opened one.
   long long m_iCurrentMemberState = -1;
   // The member last located by locate_file, in the form that matched.
   ::string m_strCurrentMemberName;
   // Leading path components that extract drops from member names.
   int m_iLeadingFoldersToSkip = 0;


   folder();
   ~folder() override;


   // Neither default of the other: a folder lists by its own enumerate.
   bool enumerate(::file::listing & listing) override;

   virtual void unimplemented_operation();
   virtual void open(::pointer < ::file::file > pfile, int iMode);
   virtual bool locate_file(const ::scoped_string & scopedstrPath);
   virtual bool locate_folder(const ::scoped_string & scopedstrPath);
   // Null when the member is absent.
   virtual ::pointer < ::file::file > get_file(const ::scoped_string & scopedstrPath);
   virtual ::pointer < ::file::file > get_current_file();
   virtual bool has_sub_folder(const ::scoped_string & scopedstrPath);
   // An empty memory when the member is absent.
   virtual void read_file(::memory & memory, const ::scoped_string & scopedstrPath);
   virtual bool reserved_query();
   // Walks the members from the first; the accepted one stays current.
   virtual bool locate(const ::function < bool(const char *) > & functionPredicate);
   // Each member's name as stored (a NUL in it kept) added to the array; answers the total of
   // the sizes the archive claims for the members.
   virtual long long stored_member_names(::string_array & straName);
   virtual void extract(const ::file::path & pathTarget, int iA, int iB, int iC, const ::function < bool(const ::file::path &) > & functionFilter);
   // The path written; empty when no member name ends with the text.
   virtual ::file::path extract_first(const ::file::path & pathTarget, const ::scoped_string & scopedstrEnding);
   virtual void open_for_writing(::pointer < ::file::file > pfile);
   virtual void add_file(const ::string & strName, ::file::file * pfile);


};
