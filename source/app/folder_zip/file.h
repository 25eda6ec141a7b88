#pragma once


#include "veru/file/file.h"
#include "folder_zip/folder.h"


namespace folder_zip
{


   // One member of a ZIP folder, read sequentially; seeking re-reads. Read-only.
   class file :
      public ::file::file
   {
   public:


      memsize m_iPosition = 0;
      ::pointer < ::folder_zip::folder > m_pfolder;
      // The member this file reads, and the folder's opening it read through last.
      ::folder_zip::member_info m_memberinfo;
      unsigned long long m_uOpening = 0;


      file();
      ~file() override;


      using ::file::file::write;


      memsize read(void * p, memsize iSize) override;
      void write(const void * p, memsize iSize) override;
      long long flush() override;
      memsize translate(memsize iOffset, ::file::enum_seek eseek) override;
      memsize get_position() override;
      memsize get_size() override;
      long long close() override;
      memsize set_size(memsize iSize) override;
      bool is_opened() override;
      bool is_open() override;
      bool has_own_storage() override;
      // The member's size and its modification time (the archive's local time).
      ::file::file_status get_status() override;


   protected:


      // Under the folder lock: the folder's stream is on this file's member at m_iPosition.
      void select_member();
      memsize read_member(void * p, memsize iSize);
      // Reads forward to the target or the member's end.
      void skip_to(memsize iTarget);
      void restart_member();


   };


} // namespace folder_zip
