#pragma once


#include "veru/object/pointer.h"


class particle;


// One statically built application: flags (0x4 marks an application entry), its id and the
// operation that makes it. The program registers none: its application comes by the factory.
struct application_registration
{

   static constexpr unsigned int e_flag_application = 0x4;

   unsigned int                     m_uFlags;
   const char *                     m_pszName;
   ::pointer < ::particle >         (* m_pfnCreate)();
   ::application_registration *     m_pnext;

};


// The head of the process's static application list; empty unless a static initialiser links one.
extern ::application_registration * application_registration_list;
