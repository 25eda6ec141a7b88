#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace file { class path; }


namespace windowing
{


   // A window or notification-area icon; the platform loads and holds its native images.
   class icon :
      virtual public ::particle
   {
   public:


      ::string m_strName;


      icon();
      ~icon() override;


      virtual ::string get_name();
      virtual void set_name(const ::string & strName);
      // The platform's.
      virtual void on_icon_loaded();
      // The native image at the size; none in this base.
      virtual void * get_os_icon(int iSize);
      // Resolves the path through the context's file access, then hands it to load_os_file.
      virtual void load_file(const ::file::path & path);
      virtual void set_tray_name(const ::string & strName);
      virtual void load_os_file(const ::file::path & path);
      virtual void load_os_resource(int iResource);
      virtual void * get_os_data();


      long long finalize() override;


   };


} // namespace windowing
