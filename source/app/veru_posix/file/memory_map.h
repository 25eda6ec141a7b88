#pragma once


#include "veru/file/memory_map.h"


namespace veru_posix
{


   // A file mapped shared with mmap; a map that may not write is mapped read-only.
   class file_memory_map :
      virtual public ::file::memory_map
   {
   public:


      int m_iFile = -1;
      long long m_iMappedSize = 0;


      file_memory_map();
      ~file_memory_map() override;


      bool open_implementation() override;
      bool close() override;
      bool is_mapped() override;


   };


} // namespace veru_posix
