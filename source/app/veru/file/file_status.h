#pragma once


#include "veru/file/path.h"


namespace file
{


   // Times and attributes stay zero unless the concrete file fills them.
   class file_status
   {
   public:


      long long m_iCreationTime = 0;
      long long m_iModificationTime = 0;
      long long m_iAccessTime = 0;
      long long m_iAttributes = 0;
      long long m_iReservedA = 0;
      long long m_iReservedB = 0;
      long long m_iSize = 0;
      long long m_iReservedC = 0;
      ::file::path m_path;


   };


} // namespace file
