#include "veru/platform/logger.h"

#include "veru/string/string.h"


logger::~logger()
{

}


void logger::log(const ::scoped_string & scopedstrPrefix, char chLevel, const ::scoped_string & scopedstrFile, int iLine, const ::scoped_string & scopedstrText)
{

   ::string strPrefix(scopedstrPrefix);

   ::string strFile(scopedstrFile);

   ::string strText(scopedstrText);

   ::string strLine;

   strLine.format("%s> %c %s %d %s\n", strPrefix.c_str(), chLevel, strFile.c_str(), iLine, strText.c_str());

   write_line(strLine);

}


void logger::write_line(const ::scoped_string & scopedstrLine)
{

}
