#pragma once


#include "veru/platform/platform.h"


namespace mathematics { class mathematics; }


namespace platform
{


   class system_factory;


   // The one system object of the process: the platform with the system's start-up services.
   class system :
      public ::platform::platform
   {
   public:


      ::pointer < ::platform::system_factory > m_psystemfactory;
      ::pointer < ::mathematics::mathematics > m_pmathematics;


      system();
      ~system() override;


      // Made on first request and kept; no_memory when it cannot be made.
      ::platform::system_factory * get_system_factory();

      // The system's mathematics department, made and initialized with the system when it has none.
      ::mathematics::mathematics * mathematics();

      // The factory exchange of start-up: the component implementation's factory joins the process factory.
      void merge_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation);


   };


} // namespace platform
