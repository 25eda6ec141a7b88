#pragma once


#include "veru/file/path.h"


namespace axis
{


   // A user profile the axis session settles: its name and the folder it lives in.
   class profile_record
   {
   public:


      ::string m_strName;
      ::file::path m_pathTarget;


   };


} // namespace axis
