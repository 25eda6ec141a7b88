#include "wic_test_support.h"


namespace wic_test
{


   namespace
   {


      void gif_le16(std::string & str, int i)
      {
         str += (char) (i & 0xFF);
         str += (char) ((i >> 8) & 0xFF);
      }


      void gif_colour_table(std::string & str)
      {
         str += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12);
      }


      // LZW with 2-bit colours: a clear code before every second pixel keeps every code at 3 bits.
      std::string gif_pixel_data(int cPixels, unsigned char uchIndex)
      {
         std::string strPacked;
         unsigned int uBits = 0;
         int cBits = 0;
         auto put = [&](unsigned int uCode)
         {
            uBits |= uCode << cBits;
            cBits += 3;
            while (cBits >= 8)
            {
               strPacked += (char) (uBits & 0xFF);
               uBits >>= 8;
               cBits -= 8;
            }
         };
         for (int i = 0; i < cPixels; i++)
         {
            if (i % 2 == 0)
            {
               put(4);
            }
            put(uchIndex);
         }
         put(5);
         if (cBits > 0)
         {
            strPacked += (char) (uBits & 0xFF);
         }
         std::string str(1, '\x02');
         for (size_t i = 0; i < strPacked.size(); i += 255)
         {
            auto strBlock = strPacked.substr(i, 255);
            str += (char) strBlock.size();
            str += strBlock;
         }
         str += '\0';
         return str;
      }


   } // namespace


   std::string gif_bytes(int iWidth, int iHeight, bool bGlobalTable, int iBackground, const std::vector < gif_frame > & framea)
   {
      std::string str = "GIF89a";
      gif_le16(str, iWidth);
      gif_le16(str, iHeight);
      str += (char) (bGlobalTable ? 0x91 : 0x10);
      str += (char) iBackground;
      str += '\0';
      if (bGlobalTable)
      {
         gif_colour_table(str);
      }
      for (auto & frame : framea)
      {
         if (frame.m_bControl)
         {
            str += std::string("\x21\xF9\x04", 3);
            str += (char) ((frame.m_iDisposal & 7) << 2);
            gif_le16(str, frame.m_iDelay);
            str += std::string("\x00\x00", 2);
         }
         str += '\x2C';
         gif_le16(str, frame.m_iLeft);
         gif_le16(str, frame.m_iTop);
         gif_le16(str, frame.m_iWidth);
         gif_le16(str, frame.m_iHeight);
         str += (char) (bGlobalTable ? 0x00 : 0x81);
         if (!bGlobalTable)
         {
            gif_colour_table(str);
         }
         str += gif_pixel_data(frame.m_iWidth * frame.m_iHeight, frame.m_uchIndex);
      }
      str += '\x3B';
      return str;
   }


} // namespace wic_test
