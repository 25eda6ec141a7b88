#pragma once


#include "veru/object/object.h"


namespace apex
{


   // The front of the program's history: it hands each entry to the attached
   // implementation, which decides what is recorded.
   class history :
      virtual public ::object
   {
   public:


      ::pointer < ::apex::history > m_pimplementation;


      history();
      ~history() override;


      // The implementation's answer for the entry; false when none is attached.
      virtual bool call_implementation(const ::scoped_string & scopedstrEntry);


   };


} // namespace apex
