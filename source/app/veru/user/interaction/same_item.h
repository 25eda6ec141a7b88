#pragma once


class item;


// Whether two item descriptors designate the same part: null and unset ones are all alike;
// set ones are the same when their four identity words are.
bool is_same_item(const ::item * pitemA, const ::item * pitemB);
