#include "veru/object/critical_section_lock.h"

#include "veru/heap/critical_section.h"


critical_section_lock::critical_section_lock(::critical_section ** ppcriticalsection) :
   m_ppcriticalsection(ppcriticalsection)
{

   if (!m_ppcriticalsection || !*m_ppcriticalsection)
   {

      return;

   }

   ::enter_critical_section(*m_ppcriticalsection);

   m_bLocked = true;

}


critical_section_lock::~critical_section_lock()
{

   unlock();

}


void critical_section_lock::lock()
{

   if (m_bLocked || !m_ppcriticalsection || !*m_ppcriticalsection)
   {

      return;

   }

   ::enter_critical_section(*m_ppcriticalsection);

   m_bLocked = true;

}


void critical_section_lock::unlock()
{

   if (!m_bLocked || !m_ppcriticalsection || !*m_ppcriticalsection)
   {

      return;

   }

   try
   {

      ::leave_critical_section(*m_ppcriticalsection);

   }
   catch (...)
   {

   }

   m_bLocked = false;

}
