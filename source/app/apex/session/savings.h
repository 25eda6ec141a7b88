#pragma once


#include "veru/object/object.h"


namespace apex
{


   // The session's two sets of saving switches, set, cleared and tested bit by bit.
   class savings :
      virtual public ::object
   {
   public:


      int m_iSavingFlags = 0;
      int m_iSecondFlags = 0;


      savings();
      ~savings() override;


      virtual void set_saving_flags(int iMask);
      virtual void set_saving_flags(unsigned int uMask);
      virtual void clear_saving_flags(int iMask);
      virtual void clear_saving_flags(unsigned int uMask);
      // Every bit of the mask set; a zero mask is always held.
      virtual bool has_saving_flags(int iMask);
      virtual bool has_saving_flags(unsigned int uMask);
      virtual void set_second_flags(int iMask);
      virtual void clear_second_flags(int iMask);
      virtual bool has_second_flags(int iMask);


   };


} // namespace apex
