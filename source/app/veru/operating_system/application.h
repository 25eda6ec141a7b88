#pragma once


#include "veru/object/particle.h"
#include "veru/file/path.h"


namespace operating_system
{


   // Another running program, by its process.
   class application :
      virtual public ::particle
   {
   public:


      long long m_processidentifier = -1;
      ::string m_strText1;
      ::string m_strText2;


      application();
      ~application() override;


      virtual void open_by_process_identifier(long long iProcessIdentifier);
      virtual void open_by_module_path(const ::scoped_string & scopedstrPath);
      virtual void set_texts(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2);
      virtual void post_close();
      virtual void post_exit();
      virtual ::string get_title();
      virtual void application_reserved_a();
      virtual ::file::path get_module_path();
      virtual void application_reserved_b();


   protected:


      // The main window object of the factory, its window found; null: none to post to.
      void post_to_main_window(bool bExit);


   };


} // namespace operating_system
