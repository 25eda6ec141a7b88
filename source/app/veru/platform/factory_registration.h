#pragma once


#include "veru/platform/factory_function.h"
#include "veru/string/string_fwd.h"


// One statically built component: its name and its registration function, linked before the entry function runs.
struct factory_registration
{

   const char *                  m_pszName;
   ::factory_function            m_pfnFactory;
   ::factory_registration *      m_pnext;

};


// The list head: the last node linked comes first. Built single-threaded at start-up, read without a lock.
extern ::factory_registration * factory_registration_list;


// A static initialiser's step: the node becomes the head.
void link_factory_registration(::factory_registration * pfactoryregistration);


// Exact, case-sensitive; a null or empty name finds nothing.
::factory_function find_factory_registration(const ::scoped_string & scopedstrName);
