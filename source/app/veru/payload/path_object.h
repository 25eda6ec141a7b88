#pragma once


#include "veru/file/path.h"
#include "veru/object/particle.h"


namespace file
{


   // The counted holder of one path (a payload's path kind).
   class path_object :
      virtual public ::particle
   {
   public:


      ::file::path m_path;


      path_object() = default;
      path_object(const ::file::path & path) : m_path(path) {}


   };


} // namespace file
