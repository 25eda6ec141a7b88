#pragma once


#include "veru/atom/atom.h"


namespace data
{


   class property_container;


   // One property of a data container: where it lives and what it is called.
   struct property
   {

      ::data::property_container * m_pcontainer = nullptr;
      ::atom m_atom;

   };


} // namespace data
