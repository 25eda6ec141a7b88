#pragma once


#include "veru/object/particle.h"


namespace file { class path; }


namespace axis
{


   // The service the axis session holds when one is stored: it answers whether an application
   // may start and resolves paths. The session never makes one.
   class service :
      virtual public ::particle
   {
   public:


      virtual bool check_application(const ::scoped_string & scopedstrAppId, bool bFlag) = 0;
      virtual long long query_path(const ::file::path & path, bool bA, bool bB) = 0;


   };


} // namespace axis
