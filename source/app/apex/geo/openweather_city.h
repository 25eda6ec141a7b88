#pragma once


#include "veru/string/string.h"


// A city of the geographic department's list, as one answered query found it.
class openweather_city
{
public:

   long long m_iIndex = -1;
   ::string m_strName;
   ::string m_strCity;
   long long m_iId = -1;
   double m_dLat = 0.0;
   double m_dLon = 0.0;

};
