#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"
#include "veru/veru/veru.h"


struct critical_section;
namespace factory { class factory; }
namespace veru { class library; }
namespace operating_system { class dynamic_library; }


namespace platform
{


   // The first framework object of the process and the base of the system: start-up data,
   // process-wide locks, the process factory and the tables through which code is found.
   class platform :
      public ::veru::veru,
      virtual public ::particle
   {
   public:


      using library_map = ::pair_map < ::string, ::pointer < ::veru::library > >;
      using factory_map_by_name = ::pair_map < ::string, ::pointer < ::factory::factory > >;
      using component_factory_map = ::pair_map < ::string, factory_map_by_name >;


      enum enum_flag : unsigned char
      {
         e_flag_console = 1,
      };


      static constexpr int further_lock_count = 4;
      static constexpr unsigned int process_factory_bucket_count = 16189;


      unsigned char m_uchFlags = 0;
      ::critical_section * m_pcriticalsectionFactory = nullptr;
      void * m_pReservedA = nullptr;
      int m_argc = 0;
      char ** m_argv = nullptr;
      char ** m_envp = nullptr;
      ::wd16_character ** m_wargv = nullptr;
      ::wd16_character ** m_wenvp = nullptr;
      void * m_hinstance = nullptr;
      void * m_hinstancePrevious = nullptr;
      int m_iShowCommand = -1;
      ::critical_section * m_pcriticalsectionEvent = nullptr;
      ::critical_section * m_pcriticalsectionTeardown = nullptr;
      ::critical_section * m_pcriticalsectionSymbol = nullptr;
      void * m_pReservedB = nullptr;
      unsigned char m_uchReserved = 0;
      ::string m_strCommandLine;
      void * m_pUnownedObject = nullptr;
      ::subparticle * m_psubparticleUnownedObject = nullptr;
      library_map m_maplibrary;
      ::pointer < ::factory::factory > m_pfactoryProcess;
      factory_map_by_name m_mapfactoryLibrary;
      component_factory_map m_mapfactoryComponent;
      ::pointer < ::operating_system::dynamic_library > m_pdynamiclibrary;
      unsigned char m_uchReady = 0;
      ::critical_section * m_pcriticalsectionaFurther[further_lock_count] = {};


      platform();
      ~platform() override;


      virtual bool is_console();
      virtual bool constant_true_query();
      virtual bool constant_false_query();
      // Keeps both words without a reference.
      virtual void set_unowned_object(void * pobject, ::subparticle * psubparticle);
      virtual ::pointer < ::veru::library > registered_library(const ::scoped_string & scopedstrName);
      virtual ::pointer < ::veru::library > create_library(const ::scoped_string & scopedstrName);
      virtual ::pointer < ::veru::library > create_registered_library(const ::scoped_string & scopedstrName);
      virtual ::pointer < ::veru::library > & library(const ::scoped_string & scopedstrName);
      // As component_factory, and a failure is reported before it is thrown again.
      virtual ::pointer < ::factory::factory > & get_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation);


      // The factory of a library, by (normalised) library name.
      ::pointer < ::factory::factory > & factory(const ::scoped_string & scopedstrLibrary);

      // The factory of a component implementation, made from its library or its static registration.
      ::pointer < ::factory::factory > & component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation);

      // The first factory known for the component, or null (with a debug trace).
      ::factory::factory * find_component_factory(const ::scoped_string & scopedstrComponent);


      ::string get_argument(int iIndex);
      ::string get_executable_argument();
      ::string get_user_argument(int iIndex);
      ::string_array get_arguments();
      // The rest of the first user argument that begins with the prefix.
      ::string get_argument_value(const ::scoped_string & scopedstrPrefix);
      bool has_argument(const ::scoped_string & scopedstr);


      void create_process_factory();


   protected:


      bool has_argument_text(int iIndex);


   };


} // namespace platform
