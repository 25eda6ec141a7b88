#pragma once


#include <string>


// A port of the given kind whose raw reads hand out a fixed input, as far as each call asks.
template < typename SERIAL >
class scripted_serial :
   public SERIAL
{
public:


   std::string m_strInput;
   size_t m_iNext = 0;
   int m_iReads = 0;


protected:


   long long raw_read(unsigned char * pbuffer, long long iSize) override
   {

      m_iReads++;

      long long iCount = 0;

      while (iCount < iSize && m_iNext < m_strInput.size())
      {

         pbuffer[iCount++] = (unsigned char) m_strInput[m_iNext++];

      }

      return iCount;

   }


};
