/*
 * Registers the QA recorder with the component registry, binding four of its fields to the names
 * they are set by.
 */
#include "game/qa/QAComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/qa/QAReport.h"

namespace CorvaneSDKSlim {

void RegisterQAComponents(engine::ComponentRegistry& registry) {
    using QAReport::QAReport;
    registry.Register<QAReport>([](engine::FieldList<QAReport>& f) {
        // With an interval of 0 the recorder would sample on nearly every fixed step.
        f.Add("m_ReportFrequency", &QAReport::m_ReportFrequency).Range(0.01f, 3600.0f);
        f.Add("m_SaveReportButton", &QAReport::m_SaveReportButton);
        f.Add("m_PlayerTransform", &QAReport::m_PlayerTransform);
        f.Add("m_QAReportVersion", &QAReport::m_QAReportVersion);
    });
}

} // namespace CorvaneSDKSlim
