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


      // The text form of the object: the path text's length plus one.
      virtual long long sz_len();
      // Copies iCount characters of the path text as strncpy does: the rest is filled with NULs.
      virtual void to_sz(char * psz, long long iCount);

      long long get_zero_b() override;


   };


} // namespace file
