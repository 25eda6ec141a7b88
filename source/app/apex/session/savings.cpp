#include "apex/session/savings.h"


namespace
{


   bool savings_has(int iFlags, int iMask)
   {

      return (iFlags & iMask) == iMask;

   }


} // namespace


namespace apex
{


   savings::savings() = default;


   savings::~savings() = default;


   void savings::set_saving_flags(int iMask)
   {

      m_iSavingFlags |= iMask;

   }


   void savings::set_saving_flags(unsigned int uMask)
   {

      set_saving_flags((int) uMask);

   }


   void savings::clear_saving_flags(int iMask)
   {

      m_iSavingFlags &= ~iMask;

   }


   void savings::clear_saving_flags(unsigned int uMask)
   {

      clear_saving_flags((int) uMask);

   }


   bool savings::has_saving_flags(int iMask)
   {

      return savings_has(m_iSavingFlags, iMask);

   }


   bool savings::has_saving_flags(unsigned int uMask)
   {

      return has_saving_flags((int) uMask);

   }


   void savings::set_second_flags(int iMask)
   {

      m_iSecondFlags |= iMask;

   }


   void savings::clear_second_flags(int iMask)
   {

      m_iSecondFlags &= ~iMask;

   }


   bool savings::has_second_flags(int iMask)
   {

      return savings_has(m_iSecondFlags, iMask);

   }


} // namespace apex
