#pragma once


#include "veru/file/folder.h"


struct critical_section;


namespace folder_zip
{


   class file;
   struct archive_stream;
   struct member_index;


   // What locate_file keeps of the member it opened.
   struct member_info
   {
      long long m_iUncompressedSize = 0;
      unsigned int m_uDosDate = 0;
      // Where the member's directory entry lies, so that a member file can select it again.
      unsigned long long m_uDirectoryOffset = 0;
      unsigned long long m_uFileNumber = 0;
   };


   // A ZIP archive held in any framework file, browsed as a folder. One member is current at a
   // time; the folder lock (re-entrant) guards it for the folder and all its member files.
   class folder :
      public ::folder
   {
   public:


      ::pointer < ::file::file > m_pfileReading;
      void * m_punzip = nullptr;
      void * m_pzip = nullptr;
      ::pointer < ::file::file > m_pfileWriting;
      ::folder_zip::member_info m_memberinfo;
      // Counts the members opened for reading, so that a member file sees when another took the stream.
      unsigned long long m_uOpening = 0;
      ::critical_section * m_pcriticalsectionMembers = nullptr;


      folder();
      ~folder() override;


      void open(::pointer < ::file::file > pfile, int iMode) override;
      bool enumerate(::file::listing & listing) override;
      long long stored_member_names(::string_array & straName) override;
      bool locate_file(const ::scoped_string & scopedstrPath) override;
      bool locate_folder(const ::scoped_string & scopedstrPath) override;
      ::pointer < ::file::file > get_file(const ::scoped_string & scopedstrPath) override;
      ::pointer < ::file::file > get_current_file() override;
      bool has_sub_folder(const ::scoped_string & scopedstrPath) override;
      void read_file(::memory & memory, const ::scoped_string & scopedstrPath) override;
      bool locate(const ::function < bool(const char *) > & functionPredicate) override;
      void extract(const ::file::path & pathTarget, int iA, int iB, int iC, const ::function < bool(const ::file::path &) > & functionFilter) override;
      ::file::path extract_first(const ::file::path & pathTarget, const ::scoped_string & scopedstrEnding) override;
      void open_for_writing(::pointer < ::file::file > pfile) override;
      void add_file(const ::string & strName, ::file::file * pfile) override;


      // Makes the member of the record current and opens it again (a member file whose
      // member another lookup replaced); answers the new opening count.
      unsigned long long reopen_member(const ::folder_zip::member_info & memberinfo);
      void enter_members();
      void leave_members();


   protected:


      ::folder_zip::archive_stream * m_pstreamReading = nullptr;
      ::folder_zip::archive_stream * m_pstreamWriting = nullptr;
      // Name → directory entry of the archive being read, made on the first lookup by name.
      ::folder_zip::member_index * m_pmemberindex = nullptr;


      bool locate_name(const ::string & strName);
      void index_members();
      bool open_current_member();
      ::file::listing whole_listing();
      void write_member(const ::file::path & pathTarget, const ::string & strRelative, const ::memory & memory);
      void close_reading();
      void close_writing();


   };


} // namespace folder_zip
