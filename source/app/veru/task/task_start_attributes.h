#pragma once


#include "veru/object/pointer.h"
#include "veru/synchronization/security_attributes.h"


class task_handler;


// How a task's thread is started.
class task_start_attributes
{
public:


   // Framework priority: 50 is normal.
   int m_iPriority = 50;
   unsigned int m_uStackSize = 0;
   unsigned int m_uCreationFlags = 0;
   // Null: a new start record is made.
   ::task_handler * m_ptaskhandler = nullptr;
   ::security_attributes * m_psecurityattributes = nullptr;


};
