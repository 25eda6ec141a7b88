#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace operating_system
{


   // What the node tells of the operating system. Only the system name (text 12) has a fixed
   // reader: the build integration finds its platform's folder by it.
   class summary :
      virtual public ::particle
   {
   public:


      static constexpr int TEXT_COUNT = 19;


      ::string m_str1;
      ::string m_str2;
      ::string m_str3;
      ::string m_str4;
      ::string m_str5;
      ::string m_str6;
      ::string m_str7;
      ::string m_str8;
      ::string m_str9;
      ::string m_str10;
      ::string m_str11;
      ::string m_strSystem;
      long long m_iValue = 0;
      int m_iValue2 = 0;
      ::string m_str13;
      ::string m_str14;
      ::string m_str15;
      ::string m_str16;
      ::string m_str17;
      ::string m_str18;
      ::string m_str19;


      summary();
      ~summary() override;


      // Texts counted from 1 in declaration order; text 12 is the system name.
      ::string & text(int iText);


   };


} // namespace operating_system
