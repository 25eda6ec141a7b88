#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/platform/factory_function.h"
#include "veru/string/string.h"


namespace file { class path; }


namespace veru
{


   // A code library and its own factory: a built-in component from the static registration list,
   // or a library file opened through the platform's dynamic-library department.
   class library :
      virtual public ::particle
   {
   public:


      ::string m_strReserved;
      ::string m_strName;
      void * m_handle = nullptr;
      ::string m_strMessage;
      ::factory_function m_pfnFactory = nullptr;
      ::pointer < ::factory::factory > m_pfactory;


      library();
      ~library() override;


      virtual void open(const ::file::path & path);
      virtual bool close();
      virtual void * handle();
      virtual bool is_opened();
      virtual bool is_closed();
      virtual ::string name();
      // Runs the registration function on the library's own factory (made on first use).
      virtual void create_factory();


      // The library's own factory, made on first use; null when that fails.
      ::factory::factory * factory_map() override;


   };


} // namespace veru
