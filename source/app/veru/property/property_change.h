#pragma once


#include "veru/collection/array.h"


class atom;
class payload;
class action_context;


namespace data
{


   class property_container;


   // The path of a property: its name, then for nested sets the name inside each set.
   using property_path = ::array_non_particle < ::atom >;


   // One proposed change, built on the stack for the checks and the notifications.
   struct property_change
   {

      ::data::property_container *     m_pcontainer;
      const ::data::property_path *    m_ppath;
      const ::payload *                m_ppayload;
      const ::action_context *         m_pactioncontext;

   };


} // namespace data
