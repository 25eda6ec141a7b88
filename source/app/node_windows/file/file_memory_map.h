#pragma once


#include "veru/file/memory_map.h"
#include "veru_windows_common/file/windows_file.h"


namespace veru_windows
{


   // A file mapped with CreateFileMappingW/MapViewOfFile, or a paging-file section when the
   // name begins with "Local\" or "Global\".
   class file_memory_map :
      virtual public ::file::memory_map
   {
   public:


      ::windows::file m_file;
      void * m_hfilemap = nullptr;


      file_memory_map();
      ~file_memory_map() override;


      bool open_implementation() override;
      bool close() override;
      bool is_mapped() override;


      static bool is_section_name(const ::scoped_string & scopedstrName);


   protected:


      void * create_section();
      void * create_file_mapping(const ::file::path & path);


   };


} // namespace veru_windows
