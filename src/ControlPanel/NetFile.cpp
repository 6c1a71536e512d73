/*
 * Words the refusal of a net for the user: NetRefusal quotes the name and appends the Problem text
 * that the reading carries, unchanged.
 */
#include "NetFile.h"

TNetReading ParseNet(std::string_view)
{
    return {std::nullopt, 0, 0, "not yet read"};
}

std::string NetText(const TNet&)
{
    return {};
}

TNetReading ReadNetFile(const std::string&)
{
    return {std::nullopt, 0, 0, "not yet read"};
}

std::string NetRefusal(const std::string& name, const TNetReading& reading)
{
    return "cannot load net from '" + name + "': " + reading.Problem;
}

std::string WriteNetFile(const TNet&, const std::string&)
{
    return "not yet written";
}
